# The program's icon has one source, packaging/vardel.svg. The 32 x 32 picture that the
# windows, the about box, the notification area and the desktop's icon theme show is rendered
# from it at build time, by the renderer the desktop itself uses for SVG icons.
find_program(VARDEL_RSVG_CONVERT rsvg-convert REQUIRED)
set(VARDEL_ICON_SVG ${CMAKE_SOURCE_DIR}/packaging/vardel.svg)
set(VARDEL_ICON_PNG ${CMAKE_BINARY_DIR}/icon/vardel.png)

# Adds the rendered picture to `target`'s resources as :/vardel/vardel.png.
function(vardel_add_icon_resource target)
    add_custom_command(OUTPUT ${VARDEL_ICON_PNG}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/icon
        COMMAND ${VARDEL_RSVG_CONVERT} --width 32 --height 32 --output ${VARDEL_ICON_PNG}
                ${VARDEL_ICON_SVG}
        DEPENDS ${VARDEL_ICON_SVG}
        COMMENT "Rendering the program's icon")
    qt_add_resources(${target} vardel_icon PREFIX /vardel BASE ${CMAKE_BINARY_DIR}/icon
                     FILES ${VARDEL_ICON_PNG})
endfunction()
