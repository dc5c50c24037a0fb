"""The help book that ships (TUM.htb beside the program) tells what the
program does: for each fact, a phrase that must be in the book and one that
must not (what an older book said, the opposite of the program)."""
import html
import os
import re
import unittest
import zipfile

import tumar_e2e as e2e

BOOK = os.path.join(os.path.dirname(e2e.TUMAR), "TUM.htb")

# (fact, phrases that must appear, phrases that must not)
FACTS = [
    ("undo and redo walk the whole chain",
     ["можно вернуть все отменённые шаги", "три отмены и три возврата возвращают всё"],
     ["вернуть можно только последний"]),
    ("a deleted solution comes back with redo",
     ["удалённое решение можно вернуть командой «Повторить»", "Удалить решение этой страницы?"],
     ["Вернуть удалённое решение нельзя", "вернёт лишь один шаг"]),
    ("an issue reopens on the page looked at last",
     ["на странице, которую вы смотрели последней", "открывает страницу, которую вы смотрели последней"],
     ["где вы остановились", "на которой вы остановились"]),
    ("moves are saved shortly after they are made",
     ["через пару секунд после хода"], []),
    ("the command line",
     ["tumar --help", "tumar --version", "tumar --pdf", "tumar --png", "сразу откроет его",
      "На незнакомый параметр программа отвечает"],
     ["выделит его в окне выбора номера"]),
    ("a second start hands over to the running copy",
     ["на передний план выходит окно уже работающей программы",
      "работающая программа добавляет и открывает его сама"],
     ["при попытке запустить вторую копию появляется", "воспользуйтесь кнопкой «Добавить»"]),
    ("shortcuts work in any layout",
     ["Сочетания клавиш с Ctrl работают при"], []),
    ("a Latin-only keyboard types Russian letters at their places; ё is е",
     ["буквы вводятся прямо с латинской", "Буква ё вводится как е"], []),
    ("next and previous page",
     ["Ctrl+Page Down", "Ctrl+Page Up", "«Следующая» и «Предыдущая»"], []),
    ("the menu",
     ["Выбор номера… (Ctrl+O)", "Печать… (Ctrl+P)", "Отменить (Ctrl+Z)", "Повторить (Ctrl+Y)",
      "Удалить решение страницы", "Правила (F1)", "О программе"],
     ["Все команды программы собраны на вертикальной панели"]),
    ("check and reveal",
     ["Проверить слово (Ctrl+E)", "Проверить страницу (Ctrl+Shift+E)", "Открыть букву (Ctrl+H)",
      "Открыть слово (Ctrl+Shift+H)", "Пустые клетки ошибкой не считаются", "не попадает в историю ходов",
      "Подсказка — обычный ход: её отменяет Ctrl+Z", "кнопки и пункты меню проверки и подсказок недоступны"],
     ["проверка отменяется"]),
    ("the solved notice and the chooser's mark",
     ["Страница решена верно за 12 мин 40 с", "зелёной полосой «решено верно»"], []),
    ("the timer and its setting",
     ["останавливается, если две минуты не было", "«Показывать время решения»",
      "не больше последних десяти секунд"], []),
    ("the next word skips filled words",
     ["«Следующее слово — незаполненное»", "пропуская заполненные",
      "после последней буквы слова курсор переходит к следующему слову"], []),
    ("the status line",
     ["строка состояния показывает вопрос текущего слова и число букв"], []),
    ("the rules window",
     ["кнопкой «Закрыть» или клавишей Esc", "в следующий раз оно откроется того же размера"],
     ["кнопкой «Отмена»"]),
]


def book_text():
    """Every page of the book as plain text, one line per page, blanks collapsed."""
    pages = []
    with zipfile.ZipFile(BOOK) as book:
        for name in sorted(book.namelist()):
            if name.endswith(".html"):
                text = re.sub(r"<[^>]+>", " ", book.read(name).decode("utf-8"))
                pages.append(re.sub(r"\s+", " ", html.unescape(text)))
    return "\n".join(pages)


class HelpBookTellsTheTruth(unittest.TestCase):
    def test_facts(self):
        self.assertTrue(os.path.exists(BOOK), BOOK)
        text = book_text()
        for fact, present, absent in FACTS:
            with self.subTest(fact=fact):
                for phrase in present:
                    self.assertIn(phrase, text)
                for phrase in absent:
                    self.assertNotIn(phrase, text)


if __name__ == "__main__":
    unittest.main()
