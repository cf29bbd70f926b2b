// Startup of a .COM: DOS has loaded the image at CS:0100 with
// CS = DS = ES = SS and SP at the top of the segment.  Until the processor
// is known to be a 386, only 8086 instructions run here, so that an older
// machine is told why rather than left to crash.
//
// Built with STATS_PRETEND_NO_386, the check's answer is forced, so that
// the tests see what an older machine sees.  No coprocessor is needed:
// the floating point is done in software (dos/libc/softfloat.cpp).
    .code16
    .section .startup, "ax"
    .globl _start
_start:
    cld
    // An 8086 or 80186 keeps FLAGS bits 12-15 set; a 286 in real mode
    // keeps bits 12-14 clear.  Only a 386 or newer lets both change.
    pushf
    pushf
    popw %ax
    andw $0x0fff, %ax
    pushw %ax
    popf
    pushf
    popw %ax
    andw $0xf000, %ax
    cmpw $0xf000, %ax
    je no_386
    movw $0x7000, %ax
    pushw %ax
    popf
    pushf
    popw %ax
    popf
    testw $0x7000, %ax
    jz no_386
#ifdef STATS_PRETEND_NO_386
    jmp no_386
#endif

    // The code addresses memory through 32-bit registers: their upper
    // halves must be 0.  DOS gives a .COM all free memory, but at least
    // the whole segment must be ours (PSP word 2: the first paragraph
    // beyond it).
    movw 2, %ax
    movw %cs, %bx
    subw %bx, %ax
    cmpw $0x1000, %ax
    jb no_memory
    movl $__stack_top, %esp
    xorl %ebp, %ebp

    // bss is not in the image.
    movl $__bss_start, %edi
    movl $__bss_end, %ecx
    subl %edi, %ecx
    xorb %al, %al
    rep stosb

    calll StatsMain
    movl %eax, %ebx
    calll StatsFlushStreams
    movb %bl, %al
    movb $0x4c, %ah
    int $0x21

no_386:
    movw $need_386, %dx
    movw $need_386_end - need_386, %cx
    jmp refuse
no_memory:
    movw $need_memory, %dx
    movw $need_memory_end - need_memory, %cx
refuse:
    movw $2, %bx
    movb $0x40, %ah
    int $0x21
    movw $0x4c01, %ax
    int $0x21

    .section .rodata
need_386:
    .ascii "stats: needs a 386 or newer processor\r\n"
need_386_end:
need_memory:
    .ascii "stats: needs 64 KB of free memory\r\n"
need_memory_end:
