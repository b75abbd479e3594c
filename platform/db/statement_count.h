#pragma once
// How many statements the database layer has run, on every connection since the program
// started (a statement run again after a reset counts again), so that a benchmark can show
// the statements an action costs beside its time.

#include <cstdint>

uint64_t StatementsRun();
