# Runs lupdate over the sources, the one place that knows how:
#   cmake -DLUPDATE=<lupdate> -DSOURCE_DIR=<project> -DTS=<triq_en.ts> -DWORK=<dir> -P lupdate.cmake
# brings the .ts in step (new texts come in unfinished, texts gone leave); with -DCHECK_IN=<dir>
# it updates a copy in that folder instead and fails when the copy differs from the .ts: a text
# of the sources without its entry, an entry left unfinished, or one whose text is gone.
set(folders commands record rules files view input window dialogs app)
set(options -silent -locations none -no-obsolete -tr-function-alias QT_TRANSLATE_NOOP+=TRIQ_TR_NOOP
            -extensions cpp,h)
# The web pages' texts, as the context "Web": lupdate reads each web/*.js as the body of a
# function of a class Web, so that its tr("...") calls are found, and the texts of the elements
# marked data-tr (and the titles marked data-tr-title) of web/*.html as tr() calls there too.
if(NOT WORK)
    set(WORK ${CHECK_IN})
endif()
file(MAKE_DIRECTORY ${WORK})
set(web_sources)
file(GLOB scripts ${SOURCE_DIR}/web/*.js)
foreach(script ${scripts})
    get_filename_component(name ${script} NAME_WE)
    file(READ ${script} code)
    file(WRITE ${WORK}/web-${name}.cpp "class Web {\nQ_OBJECT\nvoid page() {\n${code}\n}\n};\n")
    list(APPEND web_sources ${WORK}/web-${name}.cpp)
endforeach()
set(calls "class Web {\nQ_OBJECT\nvoid page() {\n")
file(GLOB pages ${SOURCE_DIR}/web/*.html)
foreach(page ${pages})
    file(READ ${page} html)
    string(REGEX MATCHALL "data-tr>[^<]*<" marked "${html}")
    foreach(element ${marked})
        string(REGEX REPLACE "^data-tr>(.*)<$" "\\1" text "${element}")
        string(APPEND calls "tr(\"${text}\");\n")
    endforeach()
    string(REGEX MATCHALL "<[^>]*data-tr-title[^>]*>" titled "${html}")
    foreach(element ${titled})
        if(element MATCHES " title=\"([^\"]*)\"")
            string(APPEND calls "tr(\"${CMAKE_MATCH_1}\");\n")
        endif()
    endforeach()
endforeach()
file(WRITE ${WORK}/web-pages.cpp "${calls}}\n};\n")
list(APPEND web_sources ${WORK}/web-pages.cpp)

set(target ${TS})
if(CHECK_IN)
    file(MAKE_DIRECTORY ${CHECK_IN})
    get_filename_component(name ${TS} NAME)
    set(target ${CHECK_IN}/${name})
    file(COPY_FILE ${TS} ${target})
endif()
execute_process(COMMAND ${LUPDATE} ${options} ${folders} ${web_sources} -ts ${target}
                WORKING_DIRECTORY ${SOURCE_DIR} RESULT_VARIABLE status ERROR_VARIABLE errors)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "lupdate failed (${status}): ${errors}")
endif()
if(NOT CHECK_IN)
    return()
endif()
file(READ ${TS} kept)
file(READ ${target} updated)
string(REGEX MATCHALL "<source>[^<]*</source>[ \n]*<translation type=\"unfinished\">" unfinished
       "${updated}")
if(unfinished)
    string(REGEX REPLACE "[ \n]*<translation type=\"unfinished\">" "" unfinished "${unfinished}")
    string(REPLACE ";" "\n  " unfinished "${unfinished}")
    message(FATAL_ERROR "${name}: texts without a translation:\n  ${unfinished}\n"
                        "Run `cmake --build build --target triq_lupdate` and translate them.")
endif()
if(NOT kept STREQUAL updated)
    message(FATAL_ERROR "${name} is not in step with the sources (an entry whose text is gone?): "
                        "run `cmake --build build --target triq_lupdate` and look at its diff.")
endif()
message(STATUS "${name}: every text of the sources is translated")
