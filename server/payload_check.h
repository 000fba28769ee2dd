#pragma once

#include <cstdint>
#include <string>

#include "network/leaderboard_messages.h"
#include "network/run_bounds.h"

namespace glimdrop {

// Whether a request body is one JSON object of well-formed UTF-8, nested at most a few levels,
// before the protocol's readers look at its members. False with a sentence in `error`.
bool check_json_object(const std::string& body, std::string& error);

// The whole-number members of a score payload against the bounds above. `daily` for the daily
// board. False with a sentence in `error`.
bool check_run_bounds(const ScorePayload& payload, bool daily, std::string& error);

}  // namespace glimdrop
