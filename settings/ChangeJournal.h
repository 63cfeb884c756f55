#pragma once
// The changes this running copy made to the settings since it last wrote them. At the next write
// they are replayed onto the file as it is on disk then, so values another running copy wrote in
// the meantime survive unless this copy wrote the same ones. A key this copy deleted and rebuilt
// (the colour list) replaces the key on disk as a whole, because the delete is replayed too.

#include <string>
#include <vector>

#include "settings/RegistryKey.h"

namespace vantrel {

class ChangeJournal {
  public:
    enum class Kind { CreateKey, DeleteKey, SetValue, DeleteValue };
    struct Change {
        Kind kind;
        std::string keyPath;
        std::string valueName;
        RegistryValue value;
    };

    // Applies the change to the tree and remembers it.
    void Record(RegistryKey& root, Change change);
    void ReplayOnto(RegistryKey& root) const;
    bool Empty() const { return m_changes.empty(); }
    void Clear() { m_changes.clear(); }

    static void Apply(RegistryKey& root, const Change& change);

  private:
    std::vector<Change> m_changes;
};

}  // namespace vantrel
