# Makes the translation template TEMPLATE from the sources listed in SOURCES with LUPDATE, from
# scratch (lupdate would otherwise keep the texts of an older template as obsolete ones), and
# writes what lupdate reported about the sources into PROBLEMS (empty when all is well).
# Beside the template, so that the places of the texts, relative to the file, stay right; not
# named "<name>.ts.new.ts", from which lupdate would guess a language ("ts").
get_filename_component(folder ${TEMPLATE} DIRECTORY)
get_filename_component(name ${TEMPLATE} NAME_WE)
set(made ${folder}/${name}-new.ts)
file(REMOVE ${made})
execute_process(
  COMMAND ${LUPDATE} -tr-function-alias QT_TRANSLATE_NOOP+=ZORVO_TR_NOOP -I ${ROOT}
          -source-language en -locations absolute @${SOURCES} -ts ${made}
  RESULT_VARIABLE result
  OUTPUT_VARIABLE summary
  ERROR_VARIABLE problems)
file(WRITE ${PROBLEMS} "${problems}")
if(NOT result EQUAL 0 OR NOT EXISTS ${made})
  message(FATAL_ERROR "lupdate failed (${result}):\n${summary}${problems}")
endif()
if(problems)
  # The build goes on; the template's test fails on them.
  message(WARNING "lupdate reported problems in the sources:\n${problems}")
endif()
file(RENAME ${made} ${TEMPLATE})
string(REGEX MATCH "Found [^\n]*" found "${summary}")
get_filename_component(name ${TEMPLATE} NAME)
message(STATUS "${name}: ${found}")
