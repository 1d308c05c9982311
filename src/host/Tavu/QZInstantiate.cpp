// QZ::SceneObjectInstantiate: a copy of a scene object as laid out. What a
// layout sets is copied (texts, pictures, clips, tuning values); what runs
// or was added by code is not (clips in progress, click handlers, the bound
// objects): the copy's binders bind their classes afresh and wake, so its
// layer objects add their own handlers, as a fresh prefab instance does.
#include <typeinfo>

#include "host/Tavu/Animator.h"
#include "host/Tavu/Binders.h"
#include "host/Tavu/LogMgr.h"
#include "host/Tavu/Particle.h"
#include "host/Tavu/PrefabCacheUtil.h"
#include "host/Tavu/QZ.h"
#include "host/Tavu/ScrollList.h"
#include "host/Tavu/Skeleton.h"
#include "host/Tavu/Tween.h"
#include "host/Tavu/UI/HitTest.h"
#include "host/Tavu/UI/LinkImageText.h"
#include "host/Tavu/UI/NumConWidget.h"
#include "host/Tavu/UI/NumConWidget2.h"
#include "host/Tavu/UI/UIElements.h"
#include "host/Tavu/UI/UIInputField.h"
#include "host/Tavu/UIEventListener.h"

namespace Tavu {

namespace {

// Copies one element's settings onto the copy; false for a kind it does not know.
bool CopyElement(const Component* c, GameObject* to) {
    if (auto* t = dynamic_cast<const LinkImageText*>(c)) return to->AddComponent<LinkImageText>(*t), true;
    if (auto* t = dynamic_cast<const UI::UIText*>(c)) return to->AddComponent<UI::UIText>(*t), true;
    if (auto* i = dynamic_cast<const UI::UIImage*>(c)) return to->AddComponent<UI::UIImage>(*i), true;
    if (auto* p = dynamic_cast<const UI::UIProgress*>(c)) return to->AddComponent<UI::UIProgress>(*p), true;
    if (dynamic_cast<const UI::FullScreenRect*>(c)) return to->AddComponent<UI::FullScreenRect>(), true;
    if (auto* s = dynamic_cast<const SpriteRenderer*>(c)) return to->AddComponent<SpriteRenderer>(*s), true;
    if (auto* n = dynamic_cast<const NumConWidget*>(c)) return to->AddComponent<NumConWidget>(*n), true;
    if (auto* n = dynamic_cast<const NumConWidget2*>(c)) return to->AddComponent<NumConWidget2>(*n), true;
    if (auto* f = dynamic_cast<const UI::UIInputField*>(c)) {
        auto* copy = to->AddComponent<UI::UIInputField>();
        copy->text = f->text;
        copy->secret = f->secret;
        return true;
    }
    if (auto* l = dynamic_cast<const UIEventListener*>(c)) {
        auto* copy = to->AddComponent<UIEventListener>();
        copy->touchEnabled = l->touchEnabled;
        copy->longTouchSeconds = l->longTouchSeconds;
        return true;
    }
    if (auto* a = dynamic_cast<const Animator*>(c)) {
        auto* copy = to->AddComponent<Animator>();
        copy->clips = a->clips;
        copy->transitions = a->transitions;
        copy->defaultState = a->defaultState;
        copy->speed = a->speed;
        return true;
    }
    if (dynamic_cast<const AniClipEventHandler*>(c)) return to->AddComponent<AniClipEventHandler>(), true;
    if (auto* p = dynamic_cast<const ParticleSystem*>(c)) {
        auto* copy = to->AddComponent<ParticleSystem>();
        copy->duration = p->duration;
        copy->loop = p->loop;
        copy->playOnAwake = p->playOnAwake;
        return true;
    }
    if (auto* l = dynamic_cast<const ScrollList*>(c)) {
        auto* copy = to->AddComponent<ScrollList>();
        copy->cellPrefab = l->cellPrefab;
        copy->listId = l->listId;
        copy->grid = l->grid;
        return true;
    }
    if (auto* b = dynamic_cast<const Scrollbar*>(c)) return to->AddComponent<Scrollbar>()->SetValue(b->value()), true;
    if (auto* t = dynamic_cast<const TweenAnimation*>(c)) {
        to->AddComponent<TweenAnimation>()->duration = t->duration;
        return true;
    }
    if (auto* s = dynamic_cast<const SkeletonAnimation*>(c)) {
        auto* copy = to->AddComponent<SkeletonAnimation>();
        copy->skeletonDataAsset = s->skeletonDataAsset;
        copy->scaleX = s->scaleX;
        return true;
    }
    if (auto* v = dynamic_cast<const ViewEnvoy*>(c)) {
        auto* copy = to->AddComponent<ViewEnvoy>(v->className());
        copy->tuning = v->tuning;
        copy->aniSpeed = v->aniSpeed;
        copy->bgAlpha = v->bgAlpha;
        copy->clips = v->clips;
        copy->openClip = v->openClip;
        copy->closeClip = v->closeClip;
        copy->animator = v->animator;
        return true;
    }
    if (auto* e = dynamic_cast<const ScriptEnvoy*>(c)) {
        to->AddComponent<ScriptEnvoy>(e->className(), e->kind())->tuning = e->tuning;
        return true;
    }
    return false;
}

// root is the copy's root once made: a parent inside the original must not
// have its copy copied again.
GameObject* CopyTree(GameObject* from, GameObject* parent, const GameObject* root) {
    GameObject* to = GameObject::Create(from->name(), parent).get();
    Transform* src = from->transform();
    Transform* dst = to->transform();
    dst->localPosition = src->localPosition;
    dst->localScale = src->localScale;
    dst->localEulerAngles = src->localEulerAngles;
    dst->anchoredPosition = src->anchoredPosition;
    dst->sizeDelta = src->sizeDelta;
    // Inactive before anything binds below it: its objects wake when shown.
    if (!from->activeSelf()) to->SetActive(false);
    for (const auto& c : from->components()) {
        const Component& element = *c;
        if (!CopyElement(&element, to))
            LogMgr::LgWarning(std::string("QZ.SceneObjectInstantiate: an element of kind ") + typeid(element).name() +
                              " is not copied, at " + from->Path());
    }
    const auto children = from->children();
    for (const auto& child : children)
        if (!child->destroyed() && child.get() != (root ? root : to)) CopyTree(child.get(), to, root ? root : to);
    return to;
}

// What an instance starts by itself once laid out: default animator states
// and particles that play on waking, on objects shown.
void StartLaidOut(GameObject* g) {
    if (!g->activeInHierarchy()) return;
    if (auto* a = g->GetComponent<Animator>(); a && !a->defaultState.empty()) a->Play(a->defaultState);
    if (auto* p = g->GetComponent<ParticleSystem>(); p && p->playOnAwake) p->Play();
    for (const auto& child : g->children())
        if (!child->destroyed()) StartLaidOut(child.get());
}

}  // namespace

GameObject* QZ::SceneObjectInstantiate(GameObject* object, Transform* parent) {
    if (IsNull(object)) {
        LogMgr::LgError("QZ.SceneObjectInstantiate: the object to copy is gone");
        return nullptr;
    }
    if (parent && IsNull(parent->gameObject())) {
        LogMgr::LgError("QZ.SceneObjectInstantiate: the parent is gone, copying " + object->Path());
        return nullptr;
    }
    // Keep the original alive while its copy's objects wake: an Awake may destroy it.
    auto keep = object->shared_from_this();
    GameObject* copy = CopyTree(object, parent ? parent->gameObject() : nullptr, nullptr);
    auto keepCopy = copy->shared_from_this();
    StartLaidOut(copy);
    BindAndWake(copy);
    return copy->destroyed() ? nullptr : copy;
}

}  // namespace Tavu
