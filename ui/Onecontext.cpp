#include "ui/Onecontext.h"

namespace {

const EditorInfo kInfo{"TfmOneContext",
                       "Edit Zorvo Context:", "Name:", "Context name field can not be empty."};

}  // namespace

TfmOneContext::TfmOneContext(Navigator& nav, WorkSession& session)
    : TfmRecordEditor(nav, session, kInfo, session.contexts()) {}
