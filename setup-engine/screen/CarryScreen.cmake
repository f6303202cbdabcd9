# cmake -DENGINE=<engine> -DSCREEN=<module> -DOUT=<program> -P CarryScreen.cmake
# Writes the engine followed by the screen module, its byte count (8 bytes, little-endian) and
# the mark "OVSCREEN".
file(SIZE ${SCREEN} size)
set(escapes "")
foreach(i RANGE 7)
    math(EXPR byte "(${size} >> (8 * ${i})) & 255" OUTPUT_FORMAT DECIMAL)
    math(EXPR d2 "${byte} / 64")
    math(EXPR d1 "(${byte} / 8) % 8")
    math(EXPR d0 "${byte} % 8")
    string(APPEND escapes "\\${d2}${d1}${d0}")
endforeach()
execute_process(
    COMMAND sh -c "cat \"$0\" \"$1\" > \"$2.tmp\" && printf '${escapes}OVSCREEN' >> \"$2.tmp\" && chmod 755 \"$2.tmp\" && mv \"$2.tmp\" \"$2\""
            ${ENGINE} ${SCREEN} ${OUT}
    RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "Can not write ${OUT}")
endif()
