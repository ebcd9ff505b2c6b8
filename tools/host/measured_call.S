# uint32_t MeasuredCall(const void* function, uint32_t count,
#                       const uint32_t* arguments, int32_t* stackDelta)
# Pushes the arguments right to left, calls, and stores how far the callee
# moved the stack pointer against where it stood before the pushes.
    .intel_syntax noprefix
    .text
    .globl _MeasuredCall
_MeasuredCall:
    push ebp
    mov ebp, esp
    push ebx
    push esi
    push edi
    mov ecx, [ebp + 12]
    mov esi, [ebp + 16]
    mov edi, esp                  # callee-saved: survives the call
1:
    test ecx, ecx
    jz 2f
    push dword ptr [esi + ecx * 4 - 4]
    dec ecx
    jmp 1b
2:
    call dword ptr [ebp + 8]
    mov ecx, esp
    sub ecx, edi
    mov edx, [ebp + 20]
    mov [edx], ecx
    mov esp, edi
    pop edi
    pop esi
    pop ebx
    pop ebp
    ret
