/*
 * Puts a popup on screen over a dim background and takes it away again, scaling it up on opening
 * and down on closing. Both closing calls remove the background at once and share one closing
 * animation, to which `Close` adds the destruction of the object. Starting an opening or closing
 * animation first kills the one still running.
 */
#include "engine/ui/popup_base.h"

#include "engine/core/engine.h"
#include "engine/input/screen.h"
#include "engine/tween/tweens.h"
#include "engine/ui/image.h"

namespace engine {

void PopupBase::Open() {
    if (!dim_) CreateDim();
    animation_.Kill();
    // Set before the animation has played, so a close that arrives midway still plays the closing
    // animation.
    state_ = State::Open;
    GameObject* go = gameObject();
    if (animationDuration <= 0) {
        go->transform().localScale = Vector3::One();
        return;
    }
    go->transform().localScale = Vector3{animatedScale, animatedScale, 1};
    animation_ = tween::Scale(go, Vector3::One(), animationDuration).SetEase(Ease::OutBack);
}

void PopupBase::CloseWithoutDestroy() {
    RemoveDim();
    if (state_ != State::Open) return;
    PlayClose(nullptr);
}

void PopupBase::Close() {
    RemoveDim();
    GameObject* go = gameObject();
    // Already closed or still closing: there is nothing to play, so the object goes now.
    if (state_ != State::Open) {
        animation_.Kill();
        state_ = State::Closed;
        Destroy(go);
        return;
    }
    Ref<GameObject> target(go);
    PlayClose([target] {
        if (auto* o = target.get()) Destroy(o);
    });
}

void PopupBase::PlayClose(std::function<void()> then) {
    animation_.Kill();
    GameObject* go = gameObject();
    // Holds a `Ref` because the popup may be destroyed before the animation ends; `then` runs
    // either way.
    auto finish = [self = Ref<PopupBase>(this), then] {
        if (auto* p = self.get()) {
            p->transform().localScale = Vector3::One();  // ready for the next opening
            p->state_ = State::Closed;
        }
        if (then) then();
    };
    if (animationDuration <= 0) {
        finish();
        return;
    }
    state_ = State::Closing;
    animation_ = tween::Scale(go, Vector3{animatedScale, animatedScale, 1}, animationDuration)
                     .SetEase(Ease::InBack)
                     .OnComplete(finish);
}

void PopupBase::CreateDim() {
    GameObject* go = gameObject();
    GameObject* parent = go->parent();
    GameObject* dim = GameObject::Create("dimBackground", parent ? parent : go);
    // With the popup at index 3, the background takes 3 and the popup moves up to 4.
    if (parent) dim->SetSiblingIndex(go->GetSiblingIndex());
    else dim->SetAsFirstSibling();
    dim->transform().sizeDelta = Vector2{static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
    dim->AddComponent<Image>()->SetColor(dimColor);
    dim_ = dim;
    if (onDimCreated) Engine::Guard("the dim background hook", [&] { onDimCreated(dim); });
}

void PopupBase::RemoveDim() {
    if (auto* dim = dim_.get(); dim && !dim->IsDestroying()) {
        // Hidden at once so it blocks nothing for the rest of the frame; gone at its end.
        dim->SetActive(false);
        Destroy(dim);
    }
    dim_.reset();
}

// The background is usually a sibling, so it would outlive the popup if not removed here.
void PopupBase::OnDestroy() {
    animation_.Kill();
    RemoveDim();
}

}  // namespace engine
