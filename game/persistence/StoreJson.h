#pragma once

#include <nlohmann/json_fwd.hpp>

class StoreEntries;

// The store's entries as JSON, for the inspector and the run state: an array in file order of
// {"key", "kind", "value"} for `vint` and `vbool`, {"key", "kind", "bytes"} (the value's bytes
// in hex) for other kinds, and {"key", "kind": null} for an entry that holds no value.
struct StoreJson {
    static nlohmann::ordered_json Entries(const StoreEntries& entries);
};
