#pragma once
// The input block of one running board routine (a bomb, automatic completion). The routine's frame keeps
// a Scope, so that however the routine ends — finished, killed by a new board or by the end of the game —
// the block it holds is let go, and only the block it holds: a block released by a pause is not lifted
// again, and input stays blocked while another routine still holds its own block (automatic completion
// can start from inside a bomb square, which then ends at its next wait).
#include <memory>

namespace gridlark {

class RoutineInputBlock {
  public:
    // Blocks input on the interface unless this routine already holds the block.
    void Hold();
    // Lets input through when this routine holds the block.
    void Release();
    bool IsHeld() const { return _isHeld; }

    // Releases the block when the routine frame that owns it is freed.
    class Scope {
      public:
        explicit Scope(std::shared_ptr<RoutineInputBlock> p_block) : _block(std::move(p_block)) {}
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;
        ~Scope() { _block->Release(); }

      private:
        std::shared_ptr<RoutineInputBlock> _block;
    };

  private:
    static inline int _heldCount = 0;  // blocks held by all routines
    bool _isHeld = false;
};

}  // namespace gridlark
