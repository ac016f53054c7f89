/*
 * Turns a damaged project fixture on disk into a loaded document, then lets a test pick one record
 * out of it by id. The pointers by_id returns point into the vector passed in, so they must not
 * outlive it.
 */
#pragma once
// Reading the damaged project files kept beside the loader tests.
#include <fstream>
#include <sstream>
#include <string>

#include "core/model/document.h"
#include "core/model/project_io.h"

namespace tw::test {
// A file that cannot be opened gives empty text, not an error.
inline std::string load_fixture_text(const std::string& name) {
  std::ifstream in(std::string(TW_TEST_DATA) + "/core/model/fixtures/load/" + name, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}
inline ProjectDocument load_fixture(const std::string& name) {
  return load_project(load_fixture_text(name));
}

template <class T>
const T* by_id(const std::vector<Cow<T>>& records, const std::string& id) {
  for (const auto& r : records)
    if (r->id == id) return &*r;
  return nullptr;
}
template <class T>
const T* by_id(const std::vector<T>& records, const std::string& id) {
  for (const auto& r : records)
    if (r.id == id) return &r;
  return nullptr;
}
}  // namespace tw::test
