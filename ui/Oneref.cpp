/*
 * Sets up the reference editor: the record editor's description and notes plus time stamps, with
 * no fields or rules of its own.
 */
#include "ui/Oneref.h"

namespace {

const EditorInfo kInfo{"TfmOneRef", QT_TRANSLATE_NOOP("TfmOneRef", "Edit Zorvo Reference"),
                       QT_TRANSLATE_NOOP("TfmOneRef", "Desc:"),
                       QT_TRANSLATE_NOOP("TfmOneRef", "The description field can not be empty.")};

}  // namespace

TfmOneRef::TfmOneRef(Navigator& nav, WorkSession& session)
    : TfmRecordEditor(nav, session, kInfo, session.refs()) {
  add_time_stamps("Label6");
}
