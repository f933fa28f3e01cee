#pragma once
#include <cstdint>
#include <string>

#include "exercise2/adaptivedraw.h"
#include "screen/exercisescreen.h"

namespace melvora {

// Exercise 2: the pupil builds the picture of a given fraction n/d with the
// parts keys (into how many parts the square is divided) and the colour keys
// (how many of them are red).
class Exercise2 final : public ExerciseScreen {
public:
    // The keypad's keys, by index.
    enum Key : int {
        CaptionNumeratore = 0,
        PartiPiu = 1,
        PartiMeno = 2,
        CaptionDenominatore = 3,
        ColoratePiu = 4,
        ColorateMeno = 5,
        Verifica = 6,
        Nuova = 7,
        Esci = 8,
        keyCount = 9,
    };

    explicit Exercise2(Ports ports);

    void Load() override;

    void GeneraFrazione();
    void MostraFrazione();
    void NuovaFrazione() override;
    void AumentaParti();
    void DiminuisciParti();
    void AumentaColorate();
    void DiminuisciColorate();
    void DisegnaParti();
    void ColoraParti();
    void VerificaRisposta() override;
    void FineEsercizio() override;
    void SiSi() override;
    void NoNo() override;

    int numeratoreDato() const { return numeratoreDato_; }
    int denominatoreDato() const { return static_cast<int>(denominatoreDato_); }
    const std::string& rispostaAttesa() const { return rispostaAttesa_; }
    const std::string& rispostaAlunno() const { return rispostaAlunno_; }
    int contaParti() const { return contaParti_; }
    int contaColorate() const { return contaColorate_; }

    // Practice that aims (`pratica=adattiva`): the pupil's questions read from
    // the record, the days the teacher reopened a denominator, and today
    // (YYYY-MM-DD). Until they come the draw aims at what this window has seen.
    void takeHistory(std::vector<record::WorkedQuestion> questions,
                     const std::array<std::string, AdaptiveDraw::largest + 1>& reopenedOn,
                     const std::string& today);
    const AdaptiveDraw& adaptiveDraw() const { return adaptive_; }

private:
    void ownKeyAction(int i) override;
    std::string ownWhyIdle(int i) const override;
    bool keyboardAction(int i, int code) override;
    void lockKeypad();  // only "Nuova frazione" and "Esci" stay usable
    int exerciseNumber() const override { return 2; }
    void describeAnswer(RecordEvent& event) const override;

    std::uint8_t numeratoreDato_ = 0;
    float denominatoreDato_ = 0;
    std::string rispostaAttesa_;
    std::string rispostaAlunno_;
    std::uint8_t contaParti_ = 0;
    std::uint8_t contaColorate_ = 0;
    AdaptiveDraw adaptive_;
    std::string today_;
    bool firstCheck_ = true;  // of this question: its outcome is the one the objectives count
};

}  // namespace melvora
