#pragma once
// A program folder of its own for each test, with the data files a test writes into it,
// and the message boxes shown while the test runs.

#include "platform/msgbox.h"

#include <QFile>
#include <QList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

class CodeTablesTest : public ::testing::Test {
protected:
    void SetUp() override {
        previous_ = SetMessageBoxHandler([this](const MessageBoxRequest& request) {
            boxes.append(request);
            return vb::OK;
        });
    }
    void TearDown() override { SetMessageBoxHandler(previous_); }

    QString folder() const { return dir_.path(); }
    void writeFile(const QString& name, const QByteArray& contents) {
        QFile file(dir_.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(contents);
    }

    QList<MessageBoxRequest> boxes;

private:
    QTemporaryDir dir_;
    MessageBoxHandler previous_;
};
