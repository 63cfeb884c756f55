#pragma once
// Restores and saves run their steps one after another whatever the steps before them did, and
// report the failures together afterwards.

#include <QStringList>
#include <functional>

namespace vantrel {

// Runs one step; the message of its failure joins `failures`. Running out of memory is thrown
// on, or told as `outOfMemory` when one is given.
void RunStep(QStringList& failures, const std::function<void()>& step,
             const QString& outOfMemory = {});

}  // namespace vantrel
