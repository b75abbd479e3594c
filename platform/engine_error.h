#pragma once
// EngineError: the one kind of failure the engine raises. It carries a description that
// callers show to the user unchanged. The layers name their own kinds (DbError,
// FileError, ...) so a caller can tell them apart, but one catch of EngineError takes all.

#include <QString>
#include <stdexcept>

class EngineError : public std::runtime_error {
public:
    explicit EngineError(const QString& description)
        : std::runtime_error(description.toStdString()), description_(description) {}
    const QString& description() const { return description_; }

private:
    QString description_;
};
