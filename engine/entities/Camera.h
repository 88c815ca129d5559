// The actor a basic level is drawn through: the inverse of its world placement is the view.
#pragma once
#include "engine/entities/Actor.h"

namespace Quor::Entities {

class Camera : public Actor {};

} // namespace Quor::Entities
