#pragma once

#include <memory>
#include <string>
#include <vector>

// The record of one prompt: what was asked, the right answer, and every card tapped for it.
class QuestionResult {
public:
    const std::string& QuestionName() const { return questionName_; }
    const std::string& CorrectAnswer() const { return correctAnswer_; }
    const std::vector<std::string>& Attempts() const { return attempts_; }

    void SetQuestionName(std::string name) { questionName_ = std::move(name); }
    void SetCorrectAnswer(std::string answer) { correctAnswer_ = std::move(answer); }
    void AddAttempt(std::string attempt) { attempts_.push_back(std::move(attempt)); }

private:
    std::string questionName_;
    std::string correctAnswer_;
    std::vector<std::string> attempts_;
};

// A round's filed records; it holds the records themselves (shared), never copies.
class ActivityResult {
public:
    std::vector<std::shared_ptr<QuestionResult>> Results;

    // Files the session's current record and gives the session a fresh one.
    void AddResult();
    std::vector<std::shared_ptr<QuestionResult>>& GetResults() { return Results; }
};
