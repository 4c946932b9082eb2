# Targets collect their sources by folder, so adding a file never means editing a list.
# vardel_sources(<out-var> <glob>...) gathers .cpp files below the given patterns.
function(vardel_sources out)
    set(result)
    foreach(pattern IN LISTS ARGN)
        file(GLOB_RECURSE found CONFIGURE_DEPENDS "${pattern}")
        list(APPEND result ${found})
    endforeach()
    list(SORT result)
    set(${out} ${result} PARENT_SCOPE)
endfunction()
