#pragma once

#include <array>
#include <cstdint>

#include "stores/Text.h"
#include "stores/ZorvoStore.h"

// An outcome that takes more than one action; its steps are the actions whose project_id is
// the project's id. The record shares the shape of the action record's head, so most of its
// slots are spare: kept and written back as they were.
struct Project {
  int32_t id = 0;
  int32_t state = 0;
  SpareArray<int32_t, 4> spare_a;
  int32_t status = 0;  // an action status code; Completed or Disabled close the project
  int32_t spare_b = 0;
  int32_t source_item_id = 0;  // the inbox item it was made from
  int32_t spare_c = 0;
  Text<512> name;
  Text<512> outcome;
  SpareArray<int32_t, 3> spare_d;
  SpareArray<double, 3> spare_e;
  SpareArray<int32_t, 4> spare_f;
  Text<256> spare_g;
  SpareArray<int32_t, 5> spare_h;
  SpareArray<double, 2> spare_i;
  SpareArray<int32_t, 5> spare_j;
  Text<2048> notes;
  double created = 0;
  double modified = 0;
  SpareArray<int32_t, 10> reserved_ints;
  SpareArray<Text<10>, 10> reserved_texts;

  template <class Self, class F>
  static void stored_fields(Self& r, F& f) {
    f("id", r.id);
    f("state", r.state);
    f("spare_a", r.spare_a);
    f("status", r.status);
    f("spare_b", r.spare_b);
    f("source_item_id", r.source_item_id);
    f("spare_c", r.spare_c);
    f("name", r.name);
    f("outcome", r.outcome);
    f("spare_d", r.spare_d);
    f("spare_e", r.spare_e);
    f("spare_f", r.spare_f);
    f("spare_g", r.spare_g);
    f("spare_h", r.spare_h);
    f("spare_i", r.spare_i);
    f("spare_j", r.spare_j);
    f("notes", r.notes);
    f("created", r.created);
    f("modified", r.modified);
    f("reserved_ints", r.reserved_ints);
    f("reserved_texts", r.reserved_texts);
  }
};

class ZorvoProjectMgr : public ZorvoStore<Project> {
 public:
  ZorvoProjectMgr() : ZorvoStore("ZorvoProj.dat") {}
};
