# What a user gets: build/dist/Pixaloom-VERSION.zip, one folder holding the
# shipped programs stripped, README.txt, the guides as HTML beside their
# Markdown with their pictures, an example script, the licence and
# SHA256SUMS. Each shipped
# program's symbols stay in the build folder as symbols/NAME.debug, for
# crash analysis; the shipped file names them in its debug link.
include(${CMAKE_CURRENT_LIST_DIR}/file_name.cmake)
find_program(PIXALOOM_PANDOC pandoc REQUIRED)
set(PIXALOOM_DIST_STAGE ${CMAKE_BINARY_DIR}/dist-stage)
set(PIXALOOM_SYMBOLS ${CMAKE_BINARY_DIR}/symbols)
get_filename_component(default_dist_dir ${CMAKE_BINARY_DIR}/../dist ABSOLUTE)
set(PIXALOOM_DIST_DIR ${default_dist_dir} CACHE PATH "Where the dist target puts the zip")

# pixaloom_shipped(TARGET "what it is, for README.txt")
# Ships TARGET's DLL or program, stripped, and lists it in README.txt.
function(pixaloom_shipped target what)
    pixaloom_file_name(${target} name)
    set(shipped ${PIXALOOM_DIST_STAGE}/${name})
    set(symbols ${PIXALOOM_SYMBOLS}/${name}.debug)
    # objcopy stamps the PE files it writes with the time of day, unless
    # SOURCE_DATE_EPOCH names one: 0, as the linker leaves them.
    set(objcopy ${CMAKE_COMMAND} -E env SOURCE_DATE_EPOCH=0 ${CMAKE_OBJCOPY})
    add_custom_command(OUTPUT ${shipped} ${symbols}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${PIXALOOM_DIST_STAGE} ${PIXALOOM_SYMBOLS}
        COMMAND ${objcopy} --only-keep-debug $<TARGET_FILE:${target}> ${symbols}
        COMMAND ${objcopy} --strip-all --add-gnu-debuglink=${symbols}
                $<TARGET_FILE:${target}> ${shipped}
        DEPENDS ${target}
        COMMENT "Stripping ${name}; its symbols go to symbols/${name}.debug"
        VERBATIM)
    set_property(GLOBAL APPEND PROPERTY PIXALOOM_DIST_FILES ${shipped})
    # README.txt's list of files: the name in a column of 24.
    string(LENGTH ${name} length)
    math(EXPR gap "24 - ${length}")
    string(REPEAT " " ${gap} padding)
    set_property(GLOBAL APPEND PROPERTY PIXALOOM_DIST_LIST "  ${name}${padding}${what}")
endfunction()

# pixaloom_dist(): the dist target, once every shipped program is declared.
function(pixaloom_dist)
    set(stage ${PIXALOOM_DIST_STAGE})
    get_property(files GLOBAL PROPERTY PIXALOOM_DIST_FILES)
    get_property(lines GLOBAL PROPERTY PIXALOOM_DIST_LIST)
    list(JOIN lines "\r\n" DIST_FILE_LIST)

    # Text files with Windows line ends, so that Notepad shows their lines.
    configure_file(${PROJECT_SOURCE_DIR}/packaging/README.txt.in ${stage}/README.txt
                   @ONLY NEWLINE_STYLE CRLF)
    configure_file(${PROJECT_SOURCE_DIR}/packaging/example.txt ${stage}/example.txt
                   @ONLY NEWLINE_STYLE CRLF)
    configure_file(${PROJECT_SOURCE_DIR}/LICENSE ${stage}/LICENSE @ONLY NEWLINE_STYLE CRLF)
    list(APPEND files ${stage}/README.txt ${stage}/example.txt ${stage}/LICENSE)

    # Each user's guide as its Markdown and as HTML, links between them kept,
    # and the pictures they show; the rest of docs/ is the engineers' book.
    set(links ${PROJECT_SOURCE_DIR}/packaging/guide-links.lua)
    set(guides ${PROJECT_SOURCE_DIR}/docs/scripting-guide.md
               ${PROJECT_SOURCE_DIR}/docs/translation-guide.md)
    foreach(guide ${guides})
        get_filename_component(stem ${guide} NAME_WE)
        file(STRINGS ${guide} heading LIMIT_COUNT 1)
        string(REGEX REPLACE "^# *" "" title "${heading}")
        add_custom_command(OUTPUT ${stage}/${stem}.html ${stage}/${stem}.md
            COMMAND ${PIXALOOM_PANDOC} --from gfm --to html5 --standalone --no-highlight
                    --metadata pagetitle=${title} --lua-filter ${links}
                    --output ${stage}/${stem}.html ${guide}
            COMMAND ${CMAKE_COMMAND} -E copy ${guide} ${stage}/${stem}.md
            DEPENDS ${guide} ${links}
            COMMENT "Rendering ${stem}.md as HTML"
            VERBATIM)
        list(APPEND files ${stage}/${stem}.html ${stage}/${stem}.md)
    endforeach()
    file(GLOB pictures CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/docs/*.png)
    list(APPEND files ${pictures})

    set(name Pixaloom-${PROJECT_VERSION})
    add_custom_target(dist
        COMMAND ${PROJECT_SOURCE_DIR}/scripts/pack-dist ${PIXALOOM_DIST_DIR} ${name} ${files}
        DEPENDS ${files}
        COMMENT "Packing ${name}.zip"
        VERBATIM)
endfunction()
