#pragma once
// The entry object of the game: it waits until it is on the stage and then
// starts the application. Filled in by the start-up sequence.

namespace game {}
