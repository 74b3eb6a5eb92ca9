# Writes the trampolines through which the engine calls a Qt module
# (x86-64): one jump through a slot per function the module exports in
# namespace platform, each slot first pointing at a stub that loads the
# module (PREFIX_resolve, platform/QtModule.cpp) and goes on to the
# function. Run as a script:
#   cmake -DNM=nm -DMODULE=liblr_qt.so -DPREFIX=lr_qt -DOUTPUT=QtTrampolines.S -P QtTrampolines.cmake
execute_process(COMMAND ${NM} -D --defined-only --format=posix ${MODULE}
                OUTPUT_VARIABLE listing RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "${NM} could not list ${MODULE}")
endif()
string(REPLACE "\n" ";" lines "${listing}")
set(names)
foreach(line IN LISTS lines)
  # Strong functions only: inline functions and templates (weak) have
  # their own copies in the engine.
  if(line MATCHES "^(_ZNK?8platform[A-Za-z0-9_]*) T ")
    list(APPEND names ${CMAKE_MATCH_1})
  endif()
endforeach()
list(SORT names)
list(LENGTH names count)
if(count EQUAL 0)
  message(FATAL_ERROR "${MODULE} exports no functions of namespace platform")
endif()

set(text "# Made by platform/QtTrampolines.cmake from ${MODULE}\n")
string(APPEND text "    .text\n")
set(slots "")
set(table "")
set(index 0)
foreach(name IN LISTS names)
  string(APPEND text "    .globl ${name}\n    .type ${name}, @function\n    .p2align 4\n${name}:\n"
                     "    jmp *${PREFIX}_slots+${index}*8(%rip)\n    .size ${name}, .-${name}\n"
                     "${PREFIX}_first_${index}:\n    movl $${index}, %r11d\n    jmp ${PREFIX}_first_call\n")
  string(APPEND slots "    .quad ${PREFIX}_first_${index}\n")
  string(APPEND table "    .asciz \"${name}\"\n")
  math(EXPR index "${index} + 1")
endforeach()
# Every argument register is kept across the load; the stack stays
# 16-byte aligned for the call.
set(stub [=[
    .p2align 4
@PREFIX@_first_call:
    pushq %rbp
    movq %rsp, %rbp
    pushq %rdi
    pushq %rsi
    pushq %rdx
    pushq %rcx
    pushq %r8
    pushq %r9
    pushq %rax
    subq $136, %rsp
    movdqu %xmm0, 0(%rsp)
    movdqu %xmm1, 16(%rsp)
    movdqu %xmm2, 32(%rsp)
    movdqu %xmm3, 48(%rsp)
    movdqu %xmm4, 64(%rsp)
    movdqu %xmm5, 80(%rsp)
    movdqu %xmm6, 96(%rsp)
    movdqu %xmm7, 112(%rsp)
    movl %r11d, %edi
    call @PREFIX@_resolve@PLT
    movq %rax, %r11
    movdqu 0(%rsp), %xmm0
    movdqu 16(%rsp), %xmm1
    movdqu 32(%rsp), %xmm2
    movdqu 48(%rsp), %xmm3
    movdqu 64(%rsp), %xmm4
    movdqu 80(%rsp), %xmm5
    movdqu 96(%rsp), %xmm6
    movdqu 112(%rsp), %xmm7
    addq $136, %rsp
    popq %rax
    popq %r9
    popq %r8
    popq %rcx
    popq %rdx
    popq %rsi
    popq %rdi
    popq %rbp
    jmp *%r11
]=])
string(CONFIGURE "${stub}" stub @ONLY)
string(APPEND text "${stub}")
string(APPEND text "\n    .data\n    .p2align 3\n    .globl ${PREFIX}_slots\n    .hidden ${PREFIX}_slots\n${PREFIX}_slots:\n${slots}")
string(APPEND text "\n    .section .rodata\n    .globl ${PREFIX}_count\n    .hidden ${PREFIX}_count\n    .p2align 2\n"
                   "${PREFIX}_count:\n    .long ${count}\n    .globl ${PREFIX}_names\n    .hidden ${PREFIX}_names\n"
                   "${PREFIX}_names:\n${table}")
string(APPEND text "\n    .section .note.GNU-stack,\"\",@progbits\n")
file(WRITE ${OUTPUT}.new "${text}")
configure_file(${OUTPUT}.new ${OUTPUT} COPYONLY)
