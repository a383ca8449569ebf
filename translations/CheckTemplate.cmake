# The translation template holds the texts of every part of the program, each in the context
# where the program translates it, and nothing else: lupdate found nothing wrong in the sources
# (a text it could not read, a tr() without a class), and no translation is filled in.
if(NOT EXISTS "${TEMPLATE}")
  message(FATAL_ERROR "no translation template at ${TEMPLATE}")
endif()
file(READ "${PROBLEMS}" problems)
if(NOT problems STREQUAL "")
  message(FATAL_ERROR "lupdate reported problems while making the template:\n${problems}")
endif()
file(READ "${TEMPLATE}" ts)

# Context, then the text.
set(expected
  # page captions, from a list page's table, an editor's table and a page's own code
  "TfmInbox|Collect Stuff to Inbox:"
  "TfmOneAction|Edit Next Action Item:"
  "TfmReview|Review All Projects and Actions"
  # column titles, of a list page's table and of a page's own list
  "TfmAction|Ran Time"
  "TfmAlarm|Due in"
  # message box texts and captions
  "TfmInbox|Are you sure to delete the %1 selected inbox %2?"
  "TfmReview|Are you sure to delete this project?"
  "TfmOneProject|The project description field can not be empty."
  "Prompts|Confirmation"
  "TfmMain|Vantrel Wizard could not save these files:\n\n%1\n\nChoose Retry to try again, Exit Without Saving to lose the changes that were not saved, or Cancel to keep Vantrel Wizard running."
  # menu entries: a list page's popup menu and the watcher's
  "TfmInbox|Item Properties"
  "TfmListPage|Select All"
  "ZorvoActionWatcher|Hide Action Watcher"
  # the navigation row, the filter choices, the snooze choices
  "TfmMain|More Resources"
  "TfmAction|All (Active)"
  "TfmAlarm|1 day"
  # buttons with mnemonics and quotes
  "TfmMain|E&xit"
  "TfmEditorBase|Save && Return"
  "TfmAlarm|Click \"Snooze\" to be reminded again in:"
  # the core's texts
  "ZorvoActionMgr|Not Started"
  "ProjectOutline|Normal"
  "ZorvoAlarmMgr|Someday"
  "ZorvoAlarmMgr|%1 days %2 hours %3 minutes"
  "ZorvoAlarmMgr|%1 overdue"
  "ZorvoAlarmMgr|Now"
  "InboxProcessing|<Create New Action>"
)
set(missing "")
foreach(entry IN LISTS expected)
  string(FIND "${entry}" "|" bar)
  string(SUBSTRING "${entry}" 0 ${bar} context)
  math(EXPR start "${bar} + 1")
  string(SUBSTRING "${entry}" ${start} -1 text)
  # As the template writes it.
  string(REPLACE "&" "&amp;" text "${text}")
  string(REPLACE "<" "&lt;" text "${text}")
  string(REPLACE ">" "&gt;" text "${text}")
  string(REPLACE "\"" "&quot;" text "${text}")
  string(REPLACE "'" "&apos;" text "${text}")
  string(FIND "${ts}" "<name>${context}</name>" at)
  if(at LESS 0)
    string(APPEND missing "  no context ${context}\n")
    continue()
  endif()
  string(SUBSTRING "${ts}" ${at} -1 rest)
  string(FIND "${rest}" "</context>" end)
  string(SUBSTRING "${rest}" 0 ${end} messages)
  string(FIND "${messages}" "<source>${text}</source>" found)
  if(found LESS 0)
    string(APPEND missing "  ${context}: ${text}\n")
  endif()
endforeach()
if(missing)
  message(FATAL_ERROR "the template lacks these texts:\n${missing}")
endif()

string(REGEX MATCH "<TS [^>]*>" head "${ts}")
if(head MATCHES " language=")
  message(FATAL_ERROR "the template names a language of its own: ${head}")
endif()
string(REGEX MATCHALL "<message[ >]" messages "${ts}")
string(REGEX MATCHALL "<translation type=\"unfinished\"></translation>" empty "${ts}")
list(LENGTH messages message_count)
list(LENGTH empty empty_count)
if(NOT message_count EQUAL empty_count)
  message(FATAL_ERROR "${message_count} texts, but only ${empty_count} untranslated ones: a "
                      "template has no translations")
endif()
message(STATUS "${message_count} texts in ${TEMPLATE}")
