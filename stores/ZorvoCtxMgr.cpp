/*
 * Fills the context store with a fixed default set, on request or from open_failed, and tells
 * whether a name belongs to that set.
 */
#include "stores/ZorvoCtxMgr.h"

namespace {

constexpr const char* kDefaultContexts[] = {
    ".Project", "@Agendas", "@Anywhere", "@Calls", "@Emails",        "@Home",
    "@Office",  "@Out",     "@Wait For", "@Web",   "@Someday/Maybe",
};

}  // namespace

bool ZorvoCtxMgr::create_defaults() {
  // Clearing first makes the defaults replace any existing contexts.
  clear();
  for (const char* name : kDefaultContexts) {
    std::unique_ptr<Context> context = create();
    // A record that cannot be created leaves its name out of the set.
    if (!context) continue;
    context->name = name;
    add_copy(context.get());
  }
  save_if_dirty();
  return true;
}

bool ZorvoCtxMgr::is_default_name(std::string_view name) {
  for (const char* d : kDefaultContexts)
    if (name == d) return true;
  return false;
}

bool ZorvoCtxMgr::open_failed() {
  create_defaults();
  set_dirty();
  return true;
}
