/*
 * Recording a change and replaying it later both go through Apply, so a change has the same
 * meaning on either tree, and the replay keeps the order of recording.
 */
#include "settings/ChangeJournal.h"

namespace vantrel {

void ChangeJournal::Apply(RegistryKey& root, const Change& change) {
    switch (change.kind) {
        case Kind::CreateKey:
            root.CreatePath(change.keyPath);
            break;
        case Kind::DeleteKey:
            root.DeletePath(change.keyPath);
            break;
        case Kind::SetValue:
            // The key may have been deleted on disk by another copy: writing brings it back.
            root.CreatePath(change.keyPath).SetValue(change.valueName, change.value);
            break;
        case Kind::DeleteValue:
            // A key that is not there is left so: it has no value to delete, and CreatePath would
            // add it.
            if (RegistryKey* key = root.FindPath(change.keyPath)) {
                key->DeleteValue(change.valueName);
            }
            break;
    }
}

void ChangeJournal::Record(RegistryKey& root, Change change) {
    // Apply comes first because the move below empties the change.
    Apply(root, change);
    m_changes.push_back(std::move(change));
}

void ChangeJournal::ReplayOnto(RegistryKey& root) const {
    for (const Change& change : m_changes) {
        Apply(root, change);
    }
}

}  // namespace vantrel
