#pragma once

#include "record_text.h"

#include <QHashFunctions>
#include <QMetaType>
#include <QString>

#include <optional>

namespace plyx::workout {

// The three spoken-cue switches of a player. The prescription player and the workout player each keep one
// in a holder of their own and flip one switch at a time with copyWith.
class AudioSettings {
    Q_GADGET
    Q_PROPERTY(bool audioName READ audioName CONSTANT)
    Q_PROPERTY(bool timingCues READ timingCues CONSTANT)
    Q_PROPERTY(bool formTips READ formTips CONSTANT)
public:
    struct Changes {
        std::optional<bool> audioName{};
        std::optional<bool> timingCues{};
        std::optional<bool> formTips{};
    };

    AudioSettings(bool audioName, bool timingCues, bool formTips)
        : m_audioName(audioName)
        , m_timingCues(timingCues)
        , m_formTips(formTips) {}

    // Play the spoken name of the exercise at its start.
    [[nodiscard]] bool audioName() const { return m_audioName; }
    // Play the half-way and count-down clips.
    [[nodiscard]] bool timingCues() const { return m_timingCues; }
    // Play the spoken form tips at the start of an exercise.
    [[nodiscard]] bool formTips() const { return m_formTips; }

    [[nodiscard]] AudioSettings copyWith(const Changes& c) const {
        return AudioSettings(c.audioName.value_or(m_audioName), c.timingCues.value_or(m_timingCues),
                             c.formTips.value_or(m_formTips));
    }

    [[nodiscard]] QString toString() const {
        return text::RecordText("AudioSettings")
            .field("audioName", m_audioName)
            .field("timingCues", m_timingCues)
            .field("formTips", m_formTips)
            .done();
    }

    friend bool operator==(const AudioSettings&, const AudioSettings&) = default;

private:
    bool m_audioName;
    bool m_timingCues;
    bool m_formTips;
};

inline size_t qHash(const AudioSettings& v, size_t seed = 0) {
    return qHashMulti(seed, QLatin1String("AudioSettings"), v.audioName(), v.timingCues(), v.formTips());
}

} // namespace plyx::workout
