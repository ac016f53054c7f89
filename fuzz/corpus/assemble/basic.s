ptr = $58
sta ptr+1
lda ($10),y
loop: beq loop
.db "AB",1
.dw $1234
.org $9000
.res 10
jmp (ptr)
