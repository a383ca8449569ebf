/*
 * Keeps one process-wide codec pointer, stored and read atomically by install_task_codec and
 * installed_task_codec.
 */
#include "sync/TaskCodec.h"

#include <atomic>

namespace {

std::atomic<const TaskCodec*> g_codec{nullptr};

}  // namespace

const TaskCodec* installed_task_codec() {
  return g_codec.load();
}

void install_task_codec(const TaskCodec* codec) {
  g_codec = codec;
}
