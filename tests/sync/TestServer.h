#pragma once

#include "support/RadicaleServer.h"

// The Radicale server of the whole test program, started before its first test and stopped
// after its last.
RadicaleServer& test_server();
