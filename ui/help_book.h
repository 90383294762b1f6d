// Zelvo: the help of one language, read from its folder of HTML topics.
#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

// A help folder holds one HTML file per topic. The topic of context number
// N is the file "NN.html" (two digits, "04.html"); other topics have names
// of their own. Each topic gives its title in <title> and the words of the
// index in <meta name="keywords" content="word; word">. Topic 00 is the
// contents: its nested lists of links give the contents tree, in order.
class HelpBook {
  public:
    struct ContentsEntry {
        QString title;
        QString file;
        int level = 0; // 0 for the outermost list
    };
    struct IndexEntry {
        QString word; // as the index shows it
        QString file;
    };

    // Reads the topics of a folder; false when it holds none.
    bool Load(const QString& folder);
    QString Folder() const { return folder_; }
    static QString FileOfContext(int context);
    bool HasTopic(const QString& file) const;
    QString PathOf(const QString& file) const;
    QString TitleOf(const QString& file) const;
    // The contents tree, in the order of topic 00.
    const QVector<ContentsEntry>& Contents() const { return contents_; }
    // Every keyword and every title, sorted as the language sorts them.
    const QVector<IndexEntry>& Index() const { return index_; }

  private:
    struct Topic {
        QString file;
        QString title;
        QStringList keywords;
    };
    void ReadContents();
    void BuildIndex();

    QString folder_;
    QVector<Topic> topics_;
    QVector<ContentsEntry> contents_;
    QVector<IndexEntry> index_;
};
