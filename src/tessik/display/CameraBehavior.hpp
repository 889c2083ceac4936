#pragma once
// The ways of moving the camera.

namespace tessik {

struct CameraBehavior {
    static constexpr unsigned SNAP_TO = 0;
    static constexpr unsigned PAN_TO = 1;
    static constexpr unsigned FOLLOW_OBJECT = 2;
};

}  // namespace tessik
