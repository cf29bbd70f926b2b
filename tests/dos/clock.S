// The PIT's time, for RUN.COM's /T: channel 0 counts 1,193,182 Hz down
// from 65536 and the BIOS counts each wrap (18.2 a second) in the word at
// 0040:006Ch.  With DOSBox's cycles fixed, both follow the emulated
// machine's instructions, not the host's clock.
//
// uint32_t ClockNow(): the BIOS tick's low word times 65536, plus the
// counts of the tick under way.  RUN puts the channel in mode 2 while it
// times, so that it counts down by one, not by two twice as in mode 3.  A
// wrap whose interrupt is still waiting (IRR bit 0) has not been counted
// by the BIOS yet: when the count read is early in its tick, it is added
// here.
//
// TimeWrites: an int 21h handler that keeps the time at which each write
// (AH=40h) to handle 1 begins, the first in clock_first and the latest two
// in clock_last[0] (the one before) and clock_last[1], and passes every
// call on to the handler in clock_old (offset, segment).
    .code16
    .text
    .globl ClockNow
ClockNow:
    pushfw
    pushw %bx
    pushw %dx
    pushw %ds
    cli
    movb $0, %al            // latch channel 0's count
    outb %al, $0x43
    inb $0x40, %al
    movb %al, %dl
    inb $0x40, %al
    movb %al, %dh
    negw %dx                // counts gone by in this tick: 65536 - count
    movb $0x0a, %al         // the next read of port 20h gives the IRR
    outb %al, $0x20
    inb $0x20, %al
    movb %al, %bl
    movw $0x40, %ax
    movw %ax, %ds
    movw 0x6c, %ax
    testb $1, %bl
    jz 1f
    cmpw $0x8000, %dx
    jae 1f
    incw %ax
1:
    shll $16, %eax
    movw %dx, %ax
    popw %ds
    popw %dx
    popw %bx
    popfw
    retl

    .globl TimeWrites
TimeWrites:
    cmpb $0x40, %ah
    jne 9f
    cmpw $1, %bx
    jne 9f
    pushl %eax
    calll ClockNow
    cmpl $0, %cs:clock_writes
    jne 1f
    movl %eax, %cs:clock_first
1:
    incl %cs:clock_writes
    pushl %cs:clock_last + 4
    popl %cs:clock_last
    movl %eax, %cs:clock_last + 4
    popl %eax
9:
    ljmpw *%cs:clock_old

    .data
    .balign 4
    .globl clock_first
clock_first:
    .long 0
    .globl clock_last
clock_last:
    .long 0, 0
    .globl clock_writes
clock_writes:
    .long 0
    .globl clock_old
clock_old:
    .word 0, 0
