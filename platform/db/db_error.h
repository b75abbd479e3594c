#pragma once
// DbError: the error the database layer raises. It carries the engine's own description
// (or ours, worded like it, for the checks the layer makes itself).

#include "platform/engine_error.h"

class DbError : public EngineError {
public:
    using EngineError::EngineError;
};
