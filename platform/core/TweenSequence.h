#pragma once
// A timeline of tweens and callbacks placed at times from its start. The sequence's own ease warps its
// whole timeline (Linear unless set). Its tweens start (capture their start values) when the timeline
// reaches them; callbacks fire when it passes their time going forward.
#include <memory>
#include <vector>

#include "platform/core/Tween.h"

namespace gridlark::platform {

class SequenceCore final : public TweenCore {
  public:
    SequenceCore() { ease = Ease::Linear; }

    void Append(std::shared_ptr<TweenCore> tween);
    void Join(std::shared_ptr<TweenCore> tween);
    void Insert(double at, std::shared_ptr<TweenCore> tween);
    void AppendInterval(double seconds);
    void InsertCallback(double at, std::function<void()> callback);
    void AppendCallback(std::function<void()> callback) { InsertCallback(duration, std::move(callback)); }

    void RewindValues() override;

  protected:
    void Apply(double eased, int loop) override;

  private:
    struct Item {
        double at = 0;
        std::shared_ptr<TweenCore> tween;
        std::function<void()> callback;
        bool fired = false;
    };
    void Place(double at, std::shared_ptr<TweenCore> tween);
    void Render(double time);
    void RewindItems();

    std::vector<Item> _items;
    double _lastAt = 0;  // where the last placed item starts (for Join)
    int _pass = 0;       // the loop the timeline was last shown in
};

}  // namespace gridlark::platform
