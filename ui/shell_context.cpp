#include "ui/shell_context.h"

namespace game {

namespace {
ShellContext& DefaultContext() {
    static ShellContext context;
    return context;
}
ShellContext* current = nullptr;
}  // namespace

ShellContext& ShellContext::Current() { return current ? *current : DefaultContext(); }

void ShellContext::Set(ShellContext* context) { current = context; }

}  // namespace game
