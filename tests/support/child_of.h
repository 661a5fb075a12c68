#pragma once
// A window's control by its object name; a missing one fails the test and gives null.

#include <QString>
#include <QWidget>

#include <gtest/gtest.h>

namespace testing_support {

template <class T>
T* childOf(QWidget* window, const QString& name)
{
    T* w = window ? window->findChild<T*>(name) : nullptr;
    EXPECT_NE(w, nullptr) << name.toStdString();
    return w;
}

} // namespace testing_support
