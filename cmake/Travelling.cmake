# Programs that travel in setup packages (the setup engine, the self-extractor's stub, the
# programs a medium starts) are downloaded by the people who install: built for size, and laid
# out without their debug data, which stays in build/debug so a crash report can still be read.

# Size options for a target that goes into travelling programs; a Debug build keeps its -O0.
function(orvane_build_for_size target)
    target_compile_options(${target} PRIVATE $<$<NOT:$<CONFIG:Debug>>:-Os> -ffunction-sections -fdata-sections)
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "EXECUTABLE")
        target_link_options(${target} PRIVATE -Wl,--gc-sections -Wl,--as-needed)
    endif()
endfunction()

# A custom command that writes `target` stripped to build/stripped/<target>, its debug data to
# build/debug/<target>.debug, and a debug link from the one to the other; the stripped file's
# path is returned in `out`. Copy from it: one command per target keeps the debug file's
# writes apart.
function(orvane_stripped_program target out)
    set(debug_file ${CMAKE_BINARY_DIR}/debug/${target}.debug)
    set(stripped ${CMAKE_BINARY_DIR}/stripped/${target})
    add_custom_command(OUTPUT ${stripped} ${debug_file}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/debug ${CMAKE_BINARY_DIR}/stripped
        COMMAND ${CMAKE_OBJCOPY} --only-keep-debug $<TARGET_FILE:${target}> ${debug_file}
        COMMAND ${CMAKE_OBJCOPY} --strip-all --add-gnu-debuglink=${debug_file} $<TARGET_FILE:${target}> ${stripped}
        DEPENDS ${target}
        VERBATIM)
    set(${out} ${stripped} PARENT_SCOPE)
endfunction()
