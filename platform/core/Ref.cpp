/*
 * Counts the object as one holder of its life block, which thus outlives it while Refs remain.
 */
#include "platform/core/Ref.h"

namespace compline {
namespace {
int nextInstanceId = 1;
}

Object::Object() : life_(new LifeBlock{this, 1}), instanceId_(nextInstanceId++) {}

Object::~Object() {
    Invalidate();
    if (--life_->refs == 0) delete life_;
}

void Object::Invalidate() {
    life_->object = nullptr;
}

}  // namespace compline
