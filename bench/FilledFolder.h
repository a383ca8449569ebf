#pragma once

#include <string>

// A data folder with 100,000 records in every store and a settings file, made at the first call
// in a temporary folder of its own and removed at exit: what the benchmarks that read, copy or
// export a whole data folder work on. The folder, with its trailing separator.
const std::string& filled_data_folder();

constexpr int kFilledRecords = 100000;
