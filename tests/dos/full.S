// FullDisk: an int 21h handler that makes standard output a disk with
// full_room bytes of room, whose first full_faults writes fail outright.  A write (AH=40h) to handle 1 that fits goes
// through; one that does not is cut to the room left, and once there is
// none, DOS's answer on a full disk is given without asking DOS: CF clear
// and AX 0, fewer bytes than CX.  Everything else goes on to the handler
// in full_old (offset, segment).  A write of 0 bytes sets a file's length
// and is passed on as it is.  A write that fails gives DOS's answer on a
// disk that cannot be written: CF set and AX 1Dh (write fault), nothing
// written.
    .code16
    .text
    .globl FullDisk
FullDisk:
    cmpb $0x40, %ah
    jne 9f
    cmpw $1, %bx
    jne 9f
    jcxz 9f
    cmpw $0, %cs:full_faults
    jne 3f
    cmpw %cx, %cs:full_room
    jb 1f
    subw %cx, %cs:full_room
9:
    ljmpw *%cs:full_old
1:
    cmpw $0, %cs:full_room
    je 2f
    // What there is room for, with CX as the caller gave it on return,
    // and the flags DOS returned rather than the caller's.
    pushw %cx
    movw %cs:full_room, %cx
    movw $0, %cs:full_room
    pushfw
    lcallw *%cs:full_old
    popw %cx
    lretw $2
2:
    xorw %ax, %ax
    sti
    lretw $2
3:
    decw %cs:full_faults
    movw $0x1d, %ax
    stc
    sti
    lretw $2

    .data
    .balign 2
    .globl full_room
full_room:
    .word 0
    .globl full_old
full_old:
    .word 0, 0
    .globl full_faults
full_faults:
    .word 0
