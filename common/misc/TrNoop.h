#pragma once

// Marks a text the user sees, which the core hands to the program's windows, for translation
// in `context` without translating it: the core knows nothing of Qt, and the window that shows
// the text translates it there, in the same context. The build's lupdate reads this macro as
// QT_TRANSLATE_NOOP, so the text is in the translation template.
#define ZORVO_TR_NOOP(context, text) text
