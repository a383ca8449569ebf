#pragma once

#include <cstdint>
#include <functional>
#include <vector>

class Navigator;
class TfmPage;
class WorkSession;

// How the main window makes one of its pages: the page is given the navigator and the work
// session.
struct PageSlot {
  int32_t page_id;
  std::function<TfmPage*(Navigator&, WorkSession&)> make;
};

// Every page of the program in its order of creation. A page is plugged in here, and only
// here; an identifier with no slot names no page.
std::vector<PageSlot> standard_pages();
