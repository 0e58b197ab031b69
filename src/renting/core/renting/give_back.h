#pragma once

// Giving a rented number back, as every panel does it.
namespace renting {

enum class GiveBack { Release, Blacklist };

// How a give-back went: nothing to send (no number or project), the platform answered (whatever it
// said), or the request got no answer.
enum class GiveBackOutcome { NotSent, Answered, NoAnswer };

}  // namespace renting
