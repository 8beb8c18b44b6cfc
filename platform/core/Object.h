#pragma once
// Base of everything the engine owns: game objects, components and data assets. Gives a stable
// instance id and a lifetime token that expires when the object is freed, so routines, tweens and
// queued callbacks can tell whether what they point at still exists.
#include <memory>

namespace gridlark::platform {

using LifeToken = std::weak_ptr<const void>;

class Object {
  public:
    Object();
    virtual ~Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    int GetInstanceID() const { return _instanceId; }
    LifeToken Lifetime() const { return _life; }

  private:
    int _instanceId;
    std::shared_ptr<const void> _life;
};

// True while the object behind the token has not been freed.
inline bool IsAlive(const LifeToken& token) { return !token.expired(); }

}  // namespace gridlark::platform
