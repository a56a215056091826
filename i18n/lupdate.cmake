# Runs lupdate over the sources, the one place that knows how:
#   cmake -DLUPDATE=<lupdate> -DSOURCE_DIR=<project> -DTS=<triq_en.ts> -P lupdate.cmake
# brings the .ts in step (new texts come in unfinished, texts gone leave); with -DCHECK_IN=<dir>
# it updates a copy in that folder instead and fails when the copy differs from the .ts: a text
# of the sources without its entry, an entry left unfinished, or one whose text is gone.
set(folders commands record rules files view input window dialogs app)
set(options -silent -locations none -no-obsolete -tr-function-alias QT_TRANSLATE_NOOP+=TRIQ_TR_NOOP
            -extensions cpp,h)
set(target ${TS})
if(CHECK_IN)
    file(MAKE_DIRECTORY ${CHECK_IN})
    get_filename_component(name ${TS} NAME)
    set(target ${CHECK_IN}/${name})
    file(COPY_FILE ${TS} ${target})
endif()
execute_process(COMMAND ${LUPDATE} ${options} ${folders} -ts ${target}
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
