# The smallest program the linker accepts; the address in .data gives .reloc an entry.
.text
.globl _start
_start:
    ret
.data
.ifdef WIDE
.quad _start
.else
.long _start
.endif
