#pragma once
// DbError: the one error the database layer raises. It carries the engine's own
// description (or ours, worded like it, for the checks the layer makes itself), which
// callers show to the user unchanged.

#include <QString>
#include <stdexcept>

class DbError : public std::runtime_error {
public:
    explicit DbError(const QString& description)
        : std::runtime_error(description.toStdString()), description_(description) {}
    const QString& description() const { return description_; }

private:
    QString description_;
};
