# pixaloom_version_info(TARGET DESCRIPTION)
# Gives a DLL or program a version resource: FileDescription DESCRIPTION,
# FileVersion and ProductVersion from project(), ProductName Pixaloom, and
# OriginalFilename the target's file name.
include(${CMAKE_CURRENT_LIST_DIR}/file_name.cmake)

function(pixaloom_version_info target description)
    pixaloom_file_name(${target} VERSION_FILE_NAME)
    get_filename_component(VERSION_INTERNAL_NAME ${VERSION_FILE_NAME} NAME_WLE)
    if(VERSION_FILE_NAME MATCHES "\\.dll$")
        set(VERSION_FILE_TYPE VFT_DLL)
    else()
        set(VERSION_FILE_TYPE VFT_APP)
    endif()
    set(VERSION_DESCRIPTION "${description}")
    set(rc ${CMAKE_CURRENT_BINARY_DIR}/${target}_version.rc)
    configure_file(${PROJECT_SOURCE_DIR}/cmake/version_info.rc.in ${rc} @ONLY)
    target_sources(${target} PRIVATE ${rc})
endfunction()
