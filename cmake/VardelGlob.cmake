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

# vardel_folder_sources(<out-var> <folder>) gathers the .cpp files of one folder, not of the
# folders below it: each folder below is a layer of its own.
function(vardel_folder_sources out folder)
    file(GLOB found CONFIGURE_DEPENDS "${folder}/*.cpp")
    list(SORT found)
    set(${out} ${found} PARENT_SCOPE)
endfunction()
