# The core layers (tool, comms, main, timeservice) link only the platform's interfaces, and
# their files may not reach the system or Qt on their own either: what a header of the C
# library or of POSIX declares still links, so their includes are checked before they build.
set(VARDEL_LAYER_CHECK ${CMAKE_CURRENT_LIST_DIR}/check_layer_includes.cmake)

# vardel_core_layer(<target> <folder>): <target> builds only after the files of <folder> were
# found free of system-call, device and Qt headers.
function(vardel_core_layer target folder)
    file(GLOB files CONFIGURE_DEPENDS "${folder}/*.cpp" "${folder}/*.h")
    set(stamp ${CMAKE_CURRENT_BINARY_DIR}/${target}_layer_check.stamp)
    add_custom_command(OUTPUT ${stamp}
        COMMAND ${CMAKE_COMMAND} -DFOLDER=${folder} -P ${VARDEL_LAYER_CHECK}
        COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
        DEPENDS ${files} ${VARDEL_LAYER_CHECK}
        COMMENT "Checking the includes of ${target}")
    add_custom_target(${target}_layer_check DEPENDS ${stamp})
    add_dependencies(${target} ${target}_layer_check)
endfunction()
