#pragma once
// The rating popup: five stars; four or five lead to the store page, fewer
// to a prepared feedback mail. A submit is stored, so the popup is not
// offered again after free-gift draws.
#include <string>
#include <vector>

#include "core/single_instance.h"
#include "engine/component.h"
#include "engine/math.h"

namespace tw {

class Button;
class Image;
class Node;
class Text;

class RateStar : public CloneableComponent<RateStar> {
public:
    Color normalColor = Color::Hex(0xd8cbb0);
    Color rateColor = Color::Hex(0xffc21f);
    Node* border = nullptr;

    void Awake() override;
    void Rate(bool lit);
    bool Lit() const { return rate_; }

private:
    Image* image_ = nullptr;
    bool rate_ = false;
};

class RateAppBox : public CloneableComponent<RateAppBox> {
public:
    Node* starsParent = nullptr;
    Button* submitButton = nullptr;
    Text* submitText = nullptr;
    // Where the feedback mail goes: a setting of the maker's.
    std::string supportAddress = "thumpwell.support@example.com";

    void Awake() override;

    void OnClickRateStar(int index);
    void OnClickSubmitButton();
    void OnClickNotNowButton();

    bool SubmitEnabled() const { return submitEnabled_; }
    // The feedback mail's parts and the link made of them, for a rating of
    // three stars or fewer.
    static std::string FeedbackSubject();
    static std::string FeedbackBody();
    std::string FeedbackLink() const;
    // Form encoding (a blank becomes "+"), then every "+" as "%20".
    static std::string EscapeForMail(std::string_view text);

private:
    void SetSubmitEnabled(bool enabled);
    std::vector<RateStar*> rateStars_;
    bool submitEnabled_ = false;
};

class RateAppScreen : public CloneableComponent<RateAppScreen>, public SingleInstance<RateAppScreen> {
public:
    RateAppScreen() = default;
    RateAppScreen(const RateAppScreen& other) : CloneableComponent(other), blind(other.blind), rateAppBox(other.rateAppBox) {}
    ~RateAppScreen() override;

    Node* blind = nullptr;
    RateAppBox* rateAppBox = nullptr;

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

    static void Show();
    static bool Active();
    static void SetActive(bool value);
    void OnClickCloseButton();

private:
    bool shownOnce_ = false;
};

}  // namespace tw
