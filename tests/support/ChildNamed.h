#pragma once
// A window's child by its object name, failing the test (with the name) when there is none:
// the one lookup the window tests share.

#include <gtest/gtest.h>

#include <QObject>
#include <QString>

namespace vantrel::test {

template <class T>
T* ChildNamed(const QObject& parent, const char* name) {
    T* found = parent.findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
}

}  // namespace vantrel::test
