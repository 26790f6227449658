#pragma once

#include "engine/anim/interpolator.h"

/// A node's interpolators, each made on demand.
class CKaAnimator {
public:
    explicit CKaAnimator(CKaNodeBase* node) : m_node(node) {}

    /// Advances each by `dt` seconds and writes its value into the node. Returns 0.
    int Update(float dt) {
        if (m_translation) m_translation->Update(dt);
        if (m_rotation) m_rotation->Update(dt);
        if (m_scale) m_scale->Update(dt);
        if (m_diffuse) m_diffuse->Update(dt);
        return 0;
    }

    /// Null if there is none and `create` is false. A new one is paused, linear and has no keys.
    CKaIntplTrans* GetIntpTrans(bool create) { return Get(m_translation, create); }
    CKaIntplRott* GetIntpRotate(bool create) { return Get(m_rotation, create); }
    CKaIntplScale* GetIntpScale(bool create) { return Get(m_scale, create); }
    CKaIntplDiffuse* GetIntpDiffuse(bool create) { return Get(m_diffuse, create); }

    void KillIntpTrans() { m_translation = nullptr; }
    void KillIntpRotate() { m_rotation = nullptr; }
    void KillIntpScale() { m_scale = nullptr; }
    void KillIntpDiffuse() { m_diffuse = nullptr; }

private:
    template <class Interpolator>
    Interpolator* Get(Ref<Interpolator>& slot, bool create) {
        if (!slot && create) slot = MakeRef<Interpolator>(m_node);
        return slot.Get();
    }

    CKaNodeBase* m_node;
    Ref<CKaIntplTrans> m_translation;
    Ref<CKaIntplRott> m_rotation;
    Ref<CKaIntplScale> m_scale;
    Ref<CKaIntplDiffuse> m_diffuse;
};
