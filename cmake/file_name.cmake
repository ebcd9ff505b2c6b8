# pixaloom_file_name(TARGET VARIABLE)
# The file name of a DLL or program target (OUTPUT_NAME, else the target's
# name, and .dll or .exe), known when CMake configures, unlike
# $<TARGET_FILE_NAME>.
include_guard(GLOBAL)

function(pixaloom_file_name target variable)
    get_target_property(type ${target} TYPE)
    get_target_property(stem ${target} OUTPUT_NAME)
    if(NOT stem)
        set(stem ${target})
    endif()
    if(type STREQUAL "SHARED_LIBRARY")
        set(${variable} ${stem}.dll PARENT_SCOPE)
    else()
        set(${variable} ${stem}.exe PARENT_SCOPE)
    endif()
endfunction()
