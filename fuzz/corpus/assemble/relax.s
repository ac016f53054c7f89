beq far
.res 200
far: rts
x = far+1
lda #<x
