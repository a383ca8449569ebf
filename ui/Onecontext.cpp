/*
 * Sets up the context editor, which has the record editor's name and notes and no controls or
 * rules of its own.
 */
#include "ui/Onecontext.h"

namespace {

const EditorInfo kInfo{"TfmOneContext", QT_TRANSLATE_NOOP("TfmOneContext", "Edit Zorvo Context:"),
                       QT_TRANSLATE_NOOP("TfmOneContext", "Name:"),
                       QT_TRANSLATE_NOOP("TfmOneContext", "Context name field can not be empty.")};

}  // namespace

TfmOneContext::TfmOneContext(Navigator& nav, WorkSession& session)
    : TfmRecordEditor(nav, session, kInfo, session.contexts()) {}
